<?xml version="1.0" encoding="Windows-1251"?>
<!-- The overview of a programme: the Topic element with its film's data,
     reviews and recommendations. A year and a country link to the
     encyclopedia's film lists ("year:N", "state:N"). -->
<xsl:stylesheet version="1.0" xmlns:xsl="http://www.w3.org/1999/XSL/Transform">
  <xsl:output method="html" encoding="Windows-1251" indent="no"/>

  <xsl:template match="/Topic">
    <html>
      <head>
        <style type="text/css">
body { font-family: Tahoma, Verdana, sans-serif; font-size: 9pt; color: #222222; margin: 8px; }
h1 { font-size: 12pt; color: #2b4b73; margin: 2px 0 6px 0; }
div.caption { font-weight: bold; color: #2b4b73; border-bottom: 1px solid #4a6f9c; margin: 10px 0 4px 0; }
div.channel, .dim { color: #666666; }
div.rating { color: #a03020; font-weight: bold; margin-bottom: 6px; }
table { border-collapse: collapse; }
td { vertical-align: top; padding: 1px 8px 1px 0; }
td.title { white-space: nowrap; color: #555555; }
a { color: #1a4f8f; text-decoration: none; }
        </style>
      </head>
      <body>
        <div class="channel">
          <xsl:value-of select="Channel"/>
          <xsl:text>, </xsl:text>
          <xsl:value-of select="substring(@Start, 12)"/>
          <xsl:if test="@Finish != ''">
            <xsl:text> - </xsl:text>
            <xsl:value-of select="substring(@Finish, 12)"/>
          </xsl:if>
          <xsl:text>, </xsl:text>
          <xsl:call-template name="date">
            <xsl:with-param name="day" select="@Day"/>
          </xsl:call-template>
          <xsl:if test="@Length != ''">
            <span class="dim"> (<xsl:value-of select="@Length"/>)</span>
          </xsl:if>
        </div>
        <h1><xsl:value-of select="Title"/></h1>
        <xsl:if test="@Rating &gt; 0">
          <div class="rating">
            <xsl:choose>
              <xsl:when test="@Rating = 1">Обязательно посмотреть!</xsl:when>
              <xsl:when test="@Rating = 2">Хорошая передача</xsl:when>
              <xsl:when test="@Rating = 3">Неплохая передача</xsl:when>
              <xsl:when test="@Rating = 4">Такая себе передача</xsl:when>
              <xsl:when test="@Rating = 5">Повтор отмеченной передачи</xsl:when>
              <xsl:when test="@Rating = 6">Выбрана автоматически</xsl:when>
            </xsl:choose>
          </div>
        </xsl:if>
        <table>
          <xsl:if test="Category">
            <tr><td class="title">Категория:</td><td><xsl:value-of select="Category"/></td></tr>
          </xsl:if>
          <xsl:if test="Translations/Translation[@Russian = '1']">
            <tr>
              <td class="title">Название:</td>
              <td>
                <xsl:for-each select="Translations/Translation[@Russian = '1']">
                  <xsl:if test="position() &gt; 1"> / </xsl:if>
                  <xsl:value-of select="."/>
                </xsl:for-each>
              </td>
            </tr>
          </xsl:if>
          <xsl:if test="Translations/Translation[@Russian = '0']">
            <tr>
              <td class="title">Оригинальное название:</td>
              <td>
                <xsl:for-each select="Translations/Translation[@Russian = '0']">
                  <xsl:if test="position() &gt; 1"> / </xsl:if>
                  <xsl:value-of select="."/>
                </xsl:for-each>
              </td>
            </tr>
          </xsl:if>
          <xsl:if test="Credits/Director">
            <tr>
              <td class="title">Режиссёр:</td>
              <td>
                <xsl:for-each select="Credits/Director">
                  <xsl:if test="position() &gt; 1">; </xsl:if>
                  <xsl:value-of select="Russian"/>
                  <xsl:if test="Native != ''"> (<xsl:value-of select="Native"/>)</xsl:if>
                </xsl:for-each>
              </td>
            </tr>
          </xsl:if>
          <xsl:if test="@Year">
            <tr>
              <td class="title">Год:</td>
              <td><a href="year:{@Year}"><xsl:value-of select="@Year"/></a></td>
            </tr>
          </xsl:if>
          <xsl:if test="States/State">
            <tr>
              <td class="title">Страна:</td>
              <td>
                <xsl:for-each select="States/State">
                  <xsl:if test="position() &gt; 1">, </xsl:if>
                  <a href="state:{@Id}"><xsl:value-of select="."/></a>
                </xsl:for-each>
              </td>
            </tr>
          </xsl:if>
          <xsl:if test="Genres/Genre">
            <tr>
              <td class="title">Жанр:</td>
              <td>
                <xsl:for-each select="Genres/Genre">
                  <xsl:if test="position() &gt; 1">, </xsl:if>
                  <xsl:value-of select="."/>
                </xsl:for-each>
              </td>
            </tr>
          </xsl:if>
          <xsl:if test="@Serie">
            <tr><td class="title">Серия:</td><td><xsl:value-of select="@Serie"/></td></tr>
          </xsl:if>
          <xsl:if test="Expert/Title">
            <tr><td class="title">Источник:</td><td><xsl:value-of select="Expert/Title"/></td></tr>
          </xsl:if>
          <xsl:if test="@Confirmations &gt; 1">
            <tr><td class="title">Подтверждений:</td><td><xsl:value-of select="@Confirmations"/></td></tr>
          </xsl:if>
        </table>
        <xsl:for-each select="Comment">
          <div class="caption">Комментарий</div>
          <p>
            <xsl:call-template name="lines">
              <xsl:with-param name="text" select="."/>
            </xsl:call-template>
          </p>
        </xsl:for-each>
        <xsl:if test="Reviews/Review[@Announce = '1']">
          <div class="caption">Анонс</div>
          <p>
            <xsl:call-template name="lines">
              <xsl:with-param name="text" select="Reviews/Review[@Announce = '1'][1]/Plot"/>
            </xsl:call-template>
          </p>
        </xsl:if>
        <xsl:if test="Reviews/Review[@Announce = '0'] or Advices/Advice">
          <p class="dim">
            <xsl:if test="Reviews/Review[@Announce = '0']">
              <xsl:text>Рецензий: </xsl:text>
              <xsl:value-of select="count(Reviews/Review[@Announce = '0'])"/>
              <xsl:text>. </xsl:text>
            </xsl:if>
            <xsl:if test="Advices/Advice">
              <xsl:text>Рекомендаций: </xsl:text>
              <xsl:value-of select="count(Advices/Advice)"/>
              <xsl:text>.</xsl:text>
            </xsl:if>
          </p>
        </xsl:if>
      </body>
    </html>
  </xsl:template>

  <xsl:template name="date">
    <xsl:param name="day"/>
    <xsl:value-of select="substring($day, 9, 2)"/>
    <xsl:text>.</xsl:text>
    <xsl:value-of select="substring($day, 6, 2)"/>
    <xsl:text>.</xsl:text>
    <xsl:value-of select="substring($day, 1, 4)"/>
  </xsl:template>

  <xsl:template name="lines">
    <xsl:param name="text"/>
    <xsl:choose>
      <xsl:when test="contains($text, '\n')">
        <xsl:value-of select="substring-before($text, '\n')"/>
        <br/>
        <xsl:call-template name="lines">
          <xsl:with-param name="text" select="substring-after($text, '\n')"/>
        </xsl:call-template>
      </xsl:when>
      <xsl:otherwise>
        <xsl:value-of select="$text"/>
      </xsl:otherwise>
    </xsl:choose>
  </xsl:template>
</xsl:stylesheet>
